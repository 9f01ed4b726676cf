#pragma once

#include <QLabel>
#include <QStringList>

class QFontMetrics;

// The text of a popup's message, wrapped to its box, with a word joined by
// hyphens kept on one line: a serial ("EVSE-SIM-1"), a part number or a date
// is never broken at one of its hyphens, which a reader would take for two
// words. Such a text is broken at its spaces only; any other is QLabel's own.
// The label's text stays the message as given.
class MessageLabel : public QLabel
{
public:
    explicit MessageLabel(QWidget* parent = nullptr);

    // The lines of a text in a box `width` pixels wide, broken at spaces and
    // at its own line ends; a word wider than the box has a line to itself.
    static QStringList lines(const QString& text, const QFontMetrics& metrics, int width);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool keepsHyphenatedWords() const;
    int textWidth(int width) const;
};
