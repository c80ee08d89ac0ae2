#pragma once
// Every action of the engine in one include.
#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Motion.h"
#include "engine/actions/Visibility.h"
