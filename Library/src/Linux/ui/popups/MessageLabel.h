#pragma once

#include <QLabel>

// The text of a popup's message, wrapped to its box, with a word joined by
// hyphens kept on one line: a serial ("EVSE-SIM-1"), a part number or a date
// is never broken at one of its hyphens, which a reader would take for two
// words. The label's text stays the message as given.
class MessageLabel : public QLabel
{
public:
    explicit MessageLabel(QWidget* parent = nullptr);

    // The text as drawn: a word joiner after each hyphen inside a word, so
    // that line breaking passes over it (it has no width and no glyph).
    static QString shownText(const QString& text);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool joinsWords() const;
    QRect textArea(const QRect& contents) const;
};
