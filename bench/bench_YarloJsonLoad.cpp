// The console's JSON service under remote pollers of its status and of the
// engine's latest frequency-domain results (its metrology, an elevated
// query), quiet and beside stress-ng (ProgramJsonLoad.h).
//
//   bench_YarloJsonLoad [seconds per case=10] [pollers=20] [stress-ng workers=processors]
//                        [program binary]

#include "ProgramJsonLoad.h"

int main(int argc, char** argv)
{
    return ProgramJsonLoad::main(argc, argv,
                                 {QStringLiteral("Yarlo"), QStringLiteral(YARLO_BINARY),
                                  {"-sim", "--http-port", "{httpPort}"},
                                  {"get:systemStatus", "elevated:getFdResults"}});
}
