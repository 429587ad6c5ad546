#include "Art.h"

void AddParticleArt(TArtCatalogue&) {}
