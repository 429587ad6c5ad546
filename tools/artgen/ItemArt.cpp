#include "Art.h"

void AddItemArt(TArtCatalogue&) {}
