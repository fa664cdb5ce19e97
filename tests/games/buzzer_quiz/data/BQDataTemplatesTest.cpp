/*
 * Checks that the registered template, once instantiated and stepped, yields the one manager that
 * Instance returns, with an empty record.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/scenes/Template.h"
#include "games/buzzer_quiz/data/BQDataTemplates.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "support/HostedWorld.h"

namespace buzzer_quiz::testing {
namespace {

TEST(BQDataTemplates, ThePackageTemplateBuildsTheResidentDataManager) {
  HostedWorld hosted;
  RegisterDataTemplates();
  // The repeated call checks that registering twice still leaves a usable template.
  RegisterDataTemplates();
  std::string name(GameDataManagerTemplate);
  ASSERT_TRUE(TemplateRegistry::Has(name));
  // Registration alone must not create a manager; it appears only after instantiation.
  EXPECT_EQ(BQGameDataManager::Instance(), nullptr);
  engine::GameObject* go = Template(name, name).Instantiate();
  ASSERT_NE(go, nullptr);
  hosted.Step();
  auto* manager = BQGameDataManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject(), go);
  EXPECT_FALSE(manager->IsRuleCreated()) << "the record starts empty";
  EXPECT_EQ(manager->GameData().exclusion_answer_char_indexes.size(), 0u);
}

}  // namespace
}  // namespace buzzer_quiz::testing
