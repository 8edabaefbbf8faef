#pragma once

// The game's whole component catalogue.
#include <ecs/DataComponents.h>
#include <ecs/EventComponents.h>
#include <ecs/InputComponents.h>
#include <ecs/ListenerComponents.h>
#include <ecs/MarkerComponents.h>
#include <ecs/MonoLinkComponent.h>
#include <ecs/TagComponents.h>
