#pragma once

#include <QString>

enum GPIO_DIRECTION { GPIO_IN = 0, GPIO_OUT = 1 };
enum GPIO_VALUE { GPIO_LOW = 0, GPIO_HIGH = 1 };
enum GPIO_EDGE { GPIO_EDGE_NONE = 0, GPIO_EDGE_RISING = 1, GPIO_EDGE_FALLING = 2, GPIO_EDGE_BOTH = 3 };

// One sysfs GPIO line ("/sys/class/gpio/gpio<N>"), by its Linux GPIO number.
// Number 0 stands for a line the board does not have: every operation on it
// does nothing and reads give 0, so drivers need no special case for it.
class GPIO
{
public:
    // Exports the line; an already exported line is fine. Lines are never
    // unexported: other processes and a restart may still rely on them.
    explicit GPIO(qint32 pin);

    void setDirection(GPIO_DIRECTION direction);
    // False when the line's value file could not be written.
    bool setValue(GPIO_VALUE value);
    bool setValue(qint32 value);
    quint32 getValue() const;
    void setEdge(GPIO_EDGE edge);

    qint32 getPin() const { return myPin; }

    // SO-DIMM connector pin of the processor module -> Linux GPIO number;
    // 0 for pins that carry no GPIO.
    static qint32 sodimToLinux(qint32 sodimPin);

private:
    bool writeAttribute(const char* name, const QByteArray& text) const;

    qint32 myPin = 0;
    QString myFolder;
};
