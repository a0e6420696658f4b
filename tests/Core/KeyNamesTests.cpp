/*
 * Checks that key codes and key names convert into each other, that lookup by name ignores case,
 * and that unknown names and keys give -1 and an empty name.
 */
#include "Core/KeyNames.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyNamesTest, NamesReadBackToTheirKeys)
{
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const std::string_view name = Vantor::KeyName(key);
        // GLFW's codes have gaps in this range, so numbers without a name are passed over.
        if (!name.empty()) {
            EXPECT_EQ(Vantor::KeyFromName(name), key) << name;
        }
    }
    EXPECT_EQ(Vantor::KeyName(GLFW_KEY_W), "W");
    EXPECT_EQ(Vantor::KeyName(GLFW_KEY_F3), "F3");
    EXPECT_EQ(Vantor::KeyName(GLFW_KEY_RIGHT_SHIFT), "Right Shift");
    EXPECT_EQ(Vantor::KeyFromName("left control"), GLFW_KEY_LEFT_CONTROL);
    EXPECT_EQ(Vantor::KeyFromName("q"), GLFW_KEY_Q);
    // A settings file would take these for comments; they go by words.
    EXPECT_EQ(Vantor::KeyName(GLFW_KEY_SEMICOLON), "Semicolon");
    for (const char* unknown : {"", "Shift", "F13", "WW", ";"})
        EXPECT_EQ(Vantor::KeyFromName(unknown), -1) << unknown;
    // GLFW_KEY_UNKNOWN is -1, the same value a failed lookup returns.
    EXPECT_EQ(Vantor::KeyName(GLFW_KEY_UNKNOWN), "");
}

} // namespace
