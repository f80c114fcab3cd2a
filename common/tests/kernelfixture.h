#pragma once
// A kernel file with one load that is the input data's current load, on top of a
// fresh example installation; freed after each test.

#include "sitefixture.h"

#include <scenecore/gk.h>

#include <string>

class KernelTest : public SiteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GkHandle load() const { return m_load; }
    // A new box outer of the load with the key (property 5005) when one is given.
    GkHandle newOuter(const std::string& key = {});
    // Places item in container at the origin; its sequence number is the count of
    // inners before it.
    GkHandle place(GkHandle container, GkHandle item);
    // The built English dictionary, open for GetPhrase.
    static void openEnglishDictionary();
    // False once the object has been deleted.
    static bool alive(GkHandle h);

private:
    GkHandle m_file = 0;
    GkHandle m_load = 0;
};
