#pragma once
// Text helpers shared by the game: cheap integer texts, enumeration names both ways, and the
// "PREFIX_Content" split used by asset names.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace game {

template <class T>
concept EnumWithNone = std::is_enum_v<T> && requires { T::NONE; };

// A number's text: for the numbers of the lookup table a reference to the one shared string of
// that number, otherwise a text of its own.
class LookupText {
 public:
  static LookupText Shared(const std::string& shared) {
    LookupText text;
    text.shared_ = &shared;
    return text;
  }
  static LookupText Own(std::string own) {
    LookupText text;
    text.own_ = std::move(own);
    return text;
  }
  const std::string& str() const { return shared_ ? *shared_ : own_; }
  operator const std::string&() const { return str(); }
  bool shared() const { return shared_ != nullptr; }
  friend bool operator==(const LookupText& a, std::string_view b) { return a.str() == b; }

 private:
  LookupText() = default;
  const std::string* shared_ = nullptr;
  std::string own_;
};

class StringExtensions {
 public:
  // 0..199 are the shared strings of a table built once, so the frequent small counters cost no
  // formatting and no allocation; every other value (negative ones too) is formatted afresh,
  // without locale.
  static LookupText ToStringLookup(int value);

  // The value named `text`, ignoring case; the value named NONE when no name matches.
  template <EnumWithNone T>
  static T ToEnum(std::string_view text) {
    return TryParseEnum<T>(text).value_or(T::NONE);
  }
  // The value named `text`, ignoring case, or nothing.
  template <class T>
    requires std::is_enum_v<T>
  static std::optional<T> TryParseEnum(std::string_view text) {
    const std::optional<int> value = EnumValueOf(typeid(T), text);
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
  }
  template <EnumWithNone T>
  static bool IsEnum(std::string_view text) {
    return ToEnum<T>(text) != T::NONE;
  }

  // The text before the first underscore, and the text after it; empty when there is none.
  static std::string GetPrefix(std::string_view text);
  static std::string GetContent(std::string_view text);

  // An enumeration value's name exactly as declared ("video_rewarded"); its number when it has
  // no name.
  template <class T>
    requires std::is_enum_v<T>
  static std::string EnumName(T value) {
    return EnumNameOf(typeid(T), static_cast<int>(value));
  }

 private:
  static std::optional<int> EnumValueOf(std::type_index type, std::string_view name);
  static std::string EnumNameOf(std::type_index type, int value);
};

}  // namespace game
