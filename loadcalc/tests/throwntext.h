#pragma once
// The model reports a fault by throwing a text (a const char*).

#include <gtest/gtest.h>

#include <utility>

// Fails unless calling f throws exactly the text `expected`.
template <class F>
void expectThrownText(F&& f, const char* expected)
{
    try {
        std::forward<F>(f)();
        ADD_FAILURE() << "nothing thrown";
    } catch (const char* text) {
        EXPECT_STREQ(text, expected);
    }
}
