/*
 * Gives the shared story scene its mounted hero by passing on this class's Cast.
 */
#include "game/KSGameStory2.h"

TKSGameStory2::TKSGameStory2(TSprite* parent) : TKSStoryScene(parent, Cast) {}
