// Everything the game sees of the engine.
#pragma once

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/scenes.h"
#include "platform/task.h"
#include "platform/time.h"
#include "platform/ui.h"
