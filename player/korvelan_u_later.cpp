// Placeholders of concerns not built yet: none are left (player/korvelan_u_later.h).
#include "player/korvelan_u_later.h"
