/*
 * Reads the command line into a ProgramOptions and refuses bad values with ERR_BAD_DATA. parse()
 * walks the arguments once, taking the switches first and then matching the value flags in both
 * spellings. Ports go through parsePort(), which keeps 0 out, since 0 in the result means that no
 * port was given. Unknown arguments are skipped one at a time.
 */
#include "Linux/workers/ProgramOptions.h"

#include <QRegularExpression>

namespace {
const QString rootFlag = QStringLiteral("--root");
const QString scenarioFlag = QStringLiteral("--scenario");
const QString jsonPortFlag = QStringLiteral("--json-port");
const QString httpPortFlag = QStringLiteral("--http-port");

ErrorCodeString refused(const QString& message)
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}

// Digits only: toUInt would also take blanks and a sign.
ErrorCodeString parsePort(const QString& flag, const QString& text, quint16* port)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Text that fails the pattern becomes 0 and falls to the range test below: "+80" is refused,
    // "00080" gives 80, and "70000" passes the pattern but not the range.
    const uint value = digits.match(text).hasMatch() ? text.toUInt() : 0;
    if (value < 1 || value > 65535)
        return refused(QStringLiteral("%1: \"%2\" is not a port number from 1 to 65535").arg(flag, text));
    *port = quint16(value);
    return ErrorCodeString();
}
}

ErrorCodeString ProgramOptions::parse(const QStringList& arguments, const QStringList& extraSimulateFlags,
                                      ProgramOptions* options)
{
    static const QStringList valueFlags{rootFlag, scenarioFlag, jsonPortFlag, httpPortFlag};
    // Filled apart from the caller's object, so a refusal halfway leaves *options as it was.
    ProgramOptions read;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--simulate") || extraSimulateFlags.contains(argument)) {
            read.simulate = true;
            continue;
        }
        if (argument == QLatin1String("--seed")) {
            read.seed = true;
            continue;
        }
        QString flag;
        QString value;
        for (const QString& name : valueFlags) {
            if (argument == name) {
                if (i + 1 >= arguments.size())
                    return refused(QStringLiteral("%1 needs a value").arg(name));
                flag = name;
                // The next argument is consumed whatever it looks like: "--root --seed" sets root
                // to "--seed" and leaves seed false.
                value = arguments.at(++i);
                break;
            }
            // The '=' belongs to the match, so a longer name such as "--rootfs" is not taken for
            // "--root". For "--json-port=8080" the name has 11 characters and the value starts at
            // 12.
            if (argument.startsWith(name + QLatin1Char('='))) {
                flag = name;
                value = argument.mid(name.size() + 1);
                break;
            }
        }
        if (flag.isEmpty())
            continue;
        // Catches "--root=" as well as an empty argument after the flag.
        if (value.isEmpty())
            return refused(QStringLiteral("%1 needs a value").arg(flag));
        if (flag == rootFlag) {
            read.root = value;
        } else if (flag == scenarioFlag) {
            read.scenario = value;
        } else {
            const ErrorCodeString port = parsePort(flag, value, flag == jsonPortFlag ? &read.jsonPort : &read.httpPort);
            if (port.errorCode != ERR_NONE)
                return port;
        }
    }
    *options = read;
    return ErrorCodeString();
}

bool ProgramOptions::simulatedPlatform(bool simulateAsked)
{
#if defined(__arm__) || defined(__aarch64__)
    return simulateAsked;
#else
    Q_UNUSED(simulateAsked)
    return true;
#endif
}
