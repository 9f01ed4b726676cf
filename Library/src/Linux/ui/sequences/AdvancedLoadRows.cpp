#include "AdvancedLoadRows.h"

#include "Common/structs/staticStructs/Service.h"
#include "TestSetupFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QStringList>

namespace {
// The currents follow the three voltages in a service's channels.
constexpr int firstLoadCurrentChannel = 3;

void selectWaveform(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}
}

AdvancedLoadRows::AdvancedLoadRows(TestSetupFields& form)
    : spnIrms{form.spnIrmsA, form.spnIrmsB, form.spnIrmsC}, spnIph{form.spnIphA, form.spnIphB, form.spnIphC},
      cmbHarm{form.cmbHarmA, form.cmbHarmB, form.cmbHarmC}, chkUseTa{form.chkUseTaA, form.chkUseTaB, form.chkUseTaC}
{
}

bool AdvancedLoadRows::hasCurrent(const Service& service, int phase)
{
    return service.chan(firstLoadCurrentChannel + phase).rms() != 0;
}

bool AdvancedLoadRows::sameLoad(WfgSetup built, const WfgSetup& stored)
{
    built.recordKey = stored.recordKey;
    built.insertedBy = stored.insertedBy;
    built.insertedDateTime = stored.insertedDateTime;
    built.dirty = stored.dirty;
    return built == stored;
}

void AdvancedLoadRows::connectTestAmps(QObject* context)
{
    for (int phase = 0; phase < phaseCount; ++phase)
        QObject::connect(chkUseTa[phase], &QCheckBox::clicked, context,
                         [this, phase](bool checked) { startCurrent(phase, checked); });
}

void AdvancedLoadRows::showServicePhases(const Service& service, const QStringList& waveforms)
{
    for (int phase = 0; phase < phaseCount; ++phase) {
        const ServiceChan channel = service.chan(firstLoadCurrentChannel + phase);
        const bool present = channel.rms() != 0;
        // A TA multiple (negative) shows as the field's minimum until a load is written.
        spnIrms[phase]->setVisible(present);
        spnIrms[phase]->setValue(present ? channel.rms() : 0);
        spnIph[phase]->setVisible(present);
        spnIph[phase]->setValue(present ? channel.phase() : 0);
        cmbHarm[phase]->setVisible(present);
        if (present)
            cmbHarm[phase]->addItems(waveforms);
        chkUseTa[phase]->setVisible(present);
    }
}

void AdvancedLoadRows::showServiceLoad(const Service& service)
{
    for (int phase = 0; phase < phaseCount; ++phase) {
        const ServiceChan channel = service.chan(firstLoadCurrentChannel + phase);
        if (channel.rms() == 0)
            continue;
        showCurrent(phase, channel.rms() < 0 ? channel.rms() : channel.rms() * 2.5);
        spnIph[phase]->setValue(channel.phase());
        cmbHarm[phase]->setCurrentIndex(0);
    }
}

void AdvancedLoadRows::show(const WfgSetup& load, const Service& service)
{
    for (int phase = 0; phase < phaseCount; ++phase) {
        if (!hasCurrent(service, phase))
            continue;
        const WChanSetup_const channel = load.chan(firstLoadCurrentChannel + phase);
        showCurrent(phase, channel.rms);
        spnIph[phase]->setValue(channel.phase);
        selectWaveform(cmbHarm[phase], channel.waveform.waveformName);
    }
}

WfgSetup AdvancedLoadRows::read(const Service& service, const WaveformOf& waveformOf) const
{
    WfgSetup load;
    for (int phase = 0; phase < phaseCount; ++phase) {
        if (!hasCurrent(service, phase))
            continue;
        WChanSetup channel = load.chan(firstLoadCurrentChannel + phase);
        channel.rms = chkUseTa[phase]->isChecked() ? -spnIrms[phase]->value() : spnIrms[phase]->value();
        channel.phase = spnIph[phase]->value();
        channel.waveform = waveformOf(cmbHarm[phase]->currentIndex() == 0 ? QString() : cmbHarm[phase]->currentText());
    }
    return load;
}

// A current in test amperes shows as "@k TA" with its box ticked.
void AdvancedLoadRows::showCurrent(int phase, double rms)
{
    const bool testAmps = rms < 0;
    chkUseTa[phase]->setChecked(testAmps);
    spnIrms[phase]->setPrefix(testAmps ? QStringLiteral("@") : QString());
    spnIrms[phase]->setSuffix(testAmps ? QStringLiteral("TA") : QString());
    spnIrms[phase]->setValue(testAmps ? -rms : rms);
}

void AdvancedLoadRows::startCurrent(int phase, bool testAmps)
{
    spnIrms[phase]->setPrefix(testAmps ? QStringLiteral("@") : QString());
    spnIrms[phase]->setValue(testAmps ? 1 : 2.5);
    spnIrms[phase]->setSuffix(testAmps ? QStringLiteral("TA") : QString());
}
