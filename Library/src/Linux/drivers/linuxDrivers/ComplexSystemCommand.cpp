#include "ComplexSystemCommand.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

QByteArray ComplexSystemCommand::execute(const QString& program, const QStringList& arguments, int* exitStatus)
{
    const auto platform = PlatformFactory::get();
    CommandResult result = platform->commandRunner().run(program, arguments);
    if (exitStatus)
        *exitStatus = result.exitStatus;
    if (result.output.endsWith('\n'))
        result.output.chop(1);
    return result.output;
}

QByteArray ComplexSystemCommand::executeShell(const QString& commandLine, int* exitStatus)
{
    return execute(QStringLiteral("sh"), {QStringLiteral("-c"), commandLine}, exitStatus);
}

void ComplexSystemCommand::runAppAsync(const QString& program, const QStringList& arguments)
{
    const auto platform = PlatformFactory::get();
    platform->commandRunner().start(program, arguments);
}
