#pragma once

#include <QString>
#include <QVector>

// The services a sequence may be built for on a unit, each as the service
// box shows it (a source text, translated on the screen) and as it is
// stored, validated and sent (the service table's own name). A three-phase
// unit, or one without a synthesizer, offers the three-phase services; a
// single-phase or series-parallel unit offers the series-parallel ones,
// shown without their "SP " prefix, so that its sequences reach that unit's
// sequence selector. "Universal" comes first on both.
class EditorServiceChoices
{
public:
    struct Choice
    {
        QString shown;
        QString stored;
    };

    EditorServiceChoices() = delete;

    static QVector<Choice> forUnit(bool seriesParallel);
};
