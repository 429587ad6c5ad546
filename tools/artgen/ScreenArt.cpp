#include "Art.h"

void AddScreenArt(TArtCatalogue&) {}
