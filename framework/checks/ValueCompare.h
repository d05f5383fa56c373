/*
 * Stateless comparisons with the value on the left and the constant on the right; texts compare
 * case-sensitively.
 */
#pragma once
// The comparisons of stored and bound values with a check's constants.

#include <string>

#include "framework/checks/CheckTypes.h"

namespace Zentor {

class ValueCompare {
 public:
  ValueCompare() = delete;

  template <class T>
  static bool Numbers(NumericType how, T value, T constant) {
    switch (how) {
      case NumericType::GreaterThen: return value > constant;
      case NumericType::SmallerThen: return value < constant;
      case NumericType::Equals: break;
    }
    // Equals ends up here, as would a number outside the enum.
    return value == constant;
  }
  // Contains with an empty constant is True for every value.
  static bool Texts(StringType how, const std::string& value, const std::string& constant) {
    return how == StringType::Contains ? value.find(constant) != std::string::npos : value == constant;
  }
};

}  // namespace Zentor
