#pragma once

#include "engine/core/Component.h"

/// Marks a question object in the scenes; it holds nothing and does nothing.
class QuestionData : public engine::Component {};
