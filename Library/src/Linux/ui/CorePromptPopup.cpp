#include "CorePromptPopup.h"

#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"

#include <QTextDocument>

Iu_Popup* CorePromptPopup::create(Iu_MainWindow* window, Kind kind, const QString& message,
                                  const std::function<eLambda()>& answered, const QString& yes, const QString& no)
{
    const QString msg = Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal);
    switch (kind) {
    case Kind::Info:
    case Kind::Error: {
        const bool info = kind == Kind::Info;
        auto* box = new u_MessageBox(msg, info ? u_MessageBox::INFORMATION : u_MessageBox::ERROR, window);
        QObject::connect(box, &QDialog::accepted, window, [window, info, answered] {
            if (info)
                emit window->infoPopupClosed(answered());
            else
                emit window->errorPopupClosed(answered());
        });
        return box;
    }
    case Kind::YesNo: {
        auto* box = new u_YesNoMessageBox(msg, yes, no, window, true);
        QObject::connect(box, &QDialog::accepted, window,
                         [window, answered] { emit window->yesNoPopupClosed(true, answered()); });
        QObject::connect(box, &QDialog::rejected, window,
                         [window, answered] { emit window->yesNoPopupClosed(false, answered()); });
        return box;
    }
    case Kind::Int: {
        auto* box = new u_PromptBox(msg, u_PromptBox::INT_REPLY, window);
        QObject::connect(box, &Iu_Popup::popupIntReply, window,
                         [window, answered](qint32 value) { emit window->intInputPopupClosed(value, answered()); });
        return box;
    }
    case Kind::Double: {
        auto* box = new u_PromptBox(msg, u_PromptBox::DOUBLE_REPLY, window);
        QObject::connect(box, &Iu_Popup::popupDoubleReply, window, [window, answered](double value) {
            emit window->doubleInputPopupClosed(value, answered());
        });
        return box;
    }
    case Kind::Text: {
        auto* box = new u_PromptBox(msg, u_PromptBox::STRING_REPLY, window);
        QObject::connect(box, &Iu_Popup::popupStringReply, window, [window, answered](const QString& value) {
            emit window->textInputPopupClosed(value, answered());
        });
        return box;
    }
    }
    return nullptr;
}
