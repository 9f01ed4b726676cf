/*
 * Maps each page's object name to a maker for its class.
 */
#include "YarloPageFactory.h"

#include "ui/diagnostics/u_Diagnostics.h"
#include "ui/diagnostics/u_Engineering.h"
#include "ui/diagnostics/u_SysInfo.h"
#include "ui/options/u_Options.h"
#include "ui/waveforms/u_Waveforms.h"

// The compiler does not check a name against its class, so a new page needs a row with exactly the
// name it is asked for by.
YarloPageFactory::Makers YarloPageFactory::table()
{
    return {
        {QStringLiteral("u_Diagnostics"), Makers::of<u_Diagnostics>()},
        {QStringLiteral("u_Options"), Makers::of<u_Options>()},
        {QStringLiteral("u_SysInfo"), Makers::of<u_SysInfo>()},
        {QStringLiteral("u_Waveforms"), Makers::of<u_Waveforms>()},
        {QStringLiteral("u_Engineering"), Makers::of<u_Engineering>()},
    };
}
