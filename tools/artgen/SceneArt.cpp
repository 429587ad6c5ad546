#include "Art.h"

void AddSceneArt(TArtCatalogue&) {}
