#pragma once

#include "helpers/WorkerRequester.h"
