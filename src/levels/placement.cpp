#include "levels/placement.h"
