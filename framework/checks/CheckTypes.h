/*
 * Names when a check tests, when it acts, what it does and how values compare, and pairs each
 * enumerator with a text name. CheckBase works with the first four enums, the value checks with
 * the other three.
 */
#pragma once
// The enumerations of the condition checks.

#include "engine/core/Codec.h"

namespace Zentor {

// Created is handled in Awake, the other two in Start.
enum class CheckWhen { Start = 0, Continuous = 1, Created = 2 };
KIVRA_ENUM_NAMES(CheckWhen, {"Start", CheckWhen::Start}, {"Continuous", CheckWhen::Continuous},
                 {"Created", CheckWhen::Created})

enum class ActionWhen { ValueChange = 0, OnlyOnce = 1, Continuous = 2 };
KIVRA_ENUM_NAMES(ActionWhen, {"ValueChange", ActionWhen::ValueChange}, {"OnlyOnce", ActionWhen::OnlyOnce},
                 {"Continuous", ActionWhen::Continuous})

enum class ActivationType { None = 0, Activate = 1, Deactivate = 2, SendMessage = 3, Quit = 4, LoadScene = 5 };
// Activate and Deactivate need the object, SendMessage the object and the message; LoadScene takes
// the message as the scene name.
KIVRA_ENUM_NAMES(ActivationType, {"None", ActivationType::None}, {"Activate", ActivationType::Activate},
                 {"Deactivate", ActivationType::Deactivate}, {"SendMessage", ActivationType::SendMessage},
                 {"Quit", ActivationType::Quit}, {"LoadScene", ActivationType::LoadScene})

enum class CheckState { True = 0, False = 1, Unknown = 2 };
// True is 0 and False is 1, the reverse of bool, so a bool has to be mapped and not cast.
KIVRA_ENUM_NAMES(CheckState, {"True", CheckState::True}, {"False", CheckState::False}, {"Unknown", CheckState::Unknown})

// How stored and bound values compare.
enum class ValueType { IntValue = 0, FloatValue = 1, StringValue = 2 };
KIVRA_ENUM_NAMES(ValueType, {"IntValue", ValueType::IntValue}, {"FloatValue", ValueType::FloatValue},
                 {"StringValue", ValueType::StringValue})

enum class NumericType { Equals = 0, GreaterThen = 1, SmallerThen = 2 };
KIVRA_ENUM_NAMES(NumericType, {"Equals", NumericType::Equals}, {"GreaterThen", NumericType::GreaterThen},
                 {"SmallerThen", NumericType::SmallerThen})

enum class StringType { Equals = 0, Contains = 1 };
KIVRA_ENUM_NAMES(StringType, {"Equals", StringType::Equals}, {"Contains", StringType::Contains})

}  // namespace Zentor
