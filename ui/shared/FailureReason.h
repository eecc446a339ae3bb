// The reason a warrant is shown without results, in Japanese, for the windows that show it.
#pragma once

#include <QString>

#include "EvaluationFailure.h"

// Empty for EvaluationFailure::None.
QString FailureReason(EvaluationFailure failure);
