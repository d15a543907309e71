#include "game/ads/adds.h"
namespace game {
SF_COMPONENT(Adds);
}
