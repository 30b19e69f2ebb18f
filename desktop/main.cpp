#include "engine/core/director.h"

int main() { return 0; }
