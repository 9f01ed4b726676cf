/*
 * Turns a list of key and text pairs into one description line and one button per key, with a map
 * tying each button to its line. A touch, a bound key and Enter all end in the button's click,
 * whose handler stores the key and then accepts. Escape rejects and leaves the selection at its
 * initial KEY_F1, so the selection means something only after acceptance. Focus changes pass
 * through the event filter, which restyles the line of the button concerned.
 */
#include "u_FlexOptionMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_FlexOptionMessageBox.h"

#include <QDebug>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

u_FlexOptionMessageBox::u_FlexOptionMessageBox(const QString& title, const QString& msg,
                                               const QVector<QPair<OptionKey, QString>>& optionKeyMap,
                                               QWidget* parent)
    : FormOwner(parent)
{
    ui->setupUi(this);
    ui->lblTitle->setText(title);
    ui->lblMsg->setText(msg);
    setPopupIcon(POPUP_ICON_INFORMATION);

    QSet<int> seen;
    for (const auto& option : optionKeyMap) {
        const QString keyText = getKeyText(option.first);
        // A repeated key ends the loop: that option and those after it get no line and no button,
        // while the earlier ones stay. F1, F2, F1, F3 gives two buttons.
        if (seen.contains(option.first)) {
            qWarning() << Q_FUNC_INFO << "Duplicate key detected!";
            break;
        }
        seen.insert(option.first);
        const int position = buttons.size();

        auto* line = new QLabel(QStringLiteral("%1 - %2").arg(keyText, option.second), ui->grpOptionTexts);
        line->setTextFormat(Qt::PlainText);
        line->setMinimumHeight(25);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ThemeRole::setRole(line, QStringLiteral("option"));
        ui->optionTexts->addWidget(line);

        auto* button = PopupFormKit::button(ui->grpOptions, "btnOption");
        button->setObjectName(QStringLiteral("btnOption%1").arg(position + 1));
        button->setText(keyText);
        // Captured by value below, because the click comes long after the loop variable is gone.
        const OptionKey key = option.first;
        connect(button, &QPushButton::clicked, this, [this, key] {
            selOption = key;
            accept();
        });
        button->installEventFilter(this);
        // Positions count from 0: the tenth option, position 9, lands in row 1, column 2.
        ui->optionGrid->addWidget(button, position / buttonsPerRow, position % buttonsPerRow);
        buttonLabelMap.insert(button, line);
        buttons << button;
    }
    ui->optionTexts->addStretch(1);
    // Installed once the buttons exist, so that the keypad reaches them too.
    installKeypadFilter();
    if (!buttons.isEmpty())
        setFirstFocus(buttons.first());
}

void u_FlexOptionMessageBox::setPopupIcon(int iconType)
{
    QString icon = PopupFormKit::iconOf(iconType);
    if (icon.isEmpty())
        icon = PopupFormKit::iconOf(POPUP_ICON_INFORMATION);
    PopupFormKit::setImage(ui->lblLogo, icon);
}

// Function keys are numbered by their distance from KEY_F1, so KEY_F1 + 2 gives "F3"; digit codes
// are taken as characters. Other keys give an empty string.
QString u_FlexOptionMessageBox::getKeyText(int key)
{
    if (key >= KEY_F1 && key <= KEY_F5)
        return QStringLiteral("F%1").arg(key - KEY_F1 + 1);
    if (key >= KEY_1 && key <= KEY_9)
        return QString(QChar(key));
    return QString();
}

void u_FlexOptionMessageBox::processKeyEvent(qint32 key)
{
    if ((key >= KEY_F1 && key <= KEY_F5) || (key >= KEY_1 && key <= KEY_9)) {
        if (buttons.size() > maxKeyedOptions)
            return;
        const QString keyText = getKeyText(key);
        // The constructor set each button's text through getKeyText() as well, so equal text means
        // equal key. A key without an option does nothing.
        for (QPushButton* button : buttons) {
            if (button->text() == keyText) {
                button->click();
                return;
            }
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        for (QPushButton* button : buttons) {
            if (button->hasFocus()) {
                button->click();
                return;
            }
        }
        return;
    }
    if (key == Qt::Key_Escape)
        reject();
}

bool u_FlexOptionMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The cast gives null for anything but a button, and the map then finds no line, so other
        // watched objects keep their look.
        if (QLabel* line = buttonLabelMap.value(qobject_cast<QPushButton*>(watched)))
            ThemeRole::setRole(line, event->type() == QEvent::FocusIn ? QStringLiteral("option-sel")
                                                                             : QStringLiteral("option"));
    }
    return Iu_Popup::eventFilter(watched, event);
}
