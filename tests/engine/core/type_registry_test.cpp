// Registration of nested types, which the game has (an enum inside its player class, say).
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

namespace {

struct Holder {
  enum class Mode { NORMAL = 0, BONUS = 1 };
  struct Settings {
    int count = 0;
  };
};

// The qualified names carry "::", which the macros must accept in the type argument.
ENGINE_ENUM(Holder::Mode, {{"NORMAL", 0}, {"BONUS", 1}});
ENGINE_STRUCT(Holder::Settings) {
  s.field("count", &Holder::Settings::count);
}

TEST(TypeRegistry, RegistersNestedEnumsAndStructs) {
  // The lookup goes by typeid, so it does not depend on how the name was spelled.
  const engine::EnumInfo* mode = engine::TypeRegistry::instance().FindEnum(typeid(Holder::Mode));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->ValueOf("BONUS"), 1);
  EXPECT_EQ(*mode->NameOf(0), "NORMAL");
  const engine::StructInfo* settings =
      engine::TypeRegistry::instance().FindStruct(typeid(Holder::Settings));
  // The assertions stop the test on failure, since the lines after them dereference the pointer
  // and read the first field.
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(settings->fields.size(), 1u);
  EXPECT_EQ(settings->fields[0].name, "count");
}

}  // namespace
