#include "CSpeicher.h"
