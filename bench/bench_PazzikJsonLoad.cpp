// The meter test board's JSON service under remote pollers of its status and
// its metrology, quiet and beside stress-ng (ProgramJsonLoad.h).
//
//   bench_PazzikJsonLoad [seconds per case=10] [pollers=20] [stress-ng workers=processors]
//                        [program binary]

#include "ProgramJsonLoad.h"

int main(int argc, char** argv)
{
    return ProgramJsonLoad::main(argc, argv,
                                 {QStringLiteral("Pazzik"), QStringLiteral(PAZZIK_BINARY), {"--simulate", "--seed"},
                                  {"get:systemStatus", "get:metrologyFd"}});
}
