#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"
#include "OptionKey.h"

#include <QMap>
#include <QPair>
#include <QVector>

class QLabel;
class QPushButton;
class Ui_u_FlexOptionMessageBox;

// Asks for one of a variable number of options, each bound to a soft key
// F1-F5 or a digit key 1-9: a list of "key - description" lines and a grid
// of key buttons, seven to a row. The key, a touch on its button or Enter on
// a focused button chooses; Escape declines. With more than nine options
// the keys do nothing (a digit could not name the tenth).
class u_FlexOptionMessageBox : public FormOwner<Iu_Popup, Ui_u_FlexOptionMessageBox>
{
    Q_OBJECT

public:
    enum PopupIconType { POPUP_ICON_WARNING = 0, POPUP_ICON_INFORMATION = 1, POPUP_ICON_ERROR = 2,
                         POPUP_ICON_SUCCESS = 3 };

    static constexpr int buttonsPerRow = 7;
    static constexpr int maxKeyedOptions = 9;

    u_FlexOptionMessageBox(const QString& title, const QString& msg,
                           const QVector<QPair<OptionKey, QString>>& optionKeyMap, QWidget* parent);

    OptionKey getSelectedOption() const { return selOption; }
    void setPopupIcon(int iconType);
    static QString getKeyText(int key);

    // The option buttons in their order, and the line each one highlights.
    QVector<QPushButton*> optionButtons() const { return buttons; }
    QLabel* optionLabel(QPushButton* button) const { return buttonLabelMap.value(button); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void processKeyEvent(qint32 key) override;

private:
    QMap<QPushButton*, QLabel*> buttonLabelMap;
    QVector<QPushButton*> buttons;
    OptionKey selOption = KEY_F1;
};
