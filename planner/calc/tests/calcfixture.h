#pragma once
// A private installation for each test: vehicle, temporary, system and shape
// folders (the shipped unit templates in the system folder), a settings file,
// every global record reset, and an input load in InputFileHandles.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <scenecore/gk.h>

#include "testsupport/scratchfolder.h"

class CalcTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string folder(const std::string& name) const { return m_scratch->file(name) + "/"; }
    std::string settings() const { return m_scratch->file("nzqabc.ini"); }
    GkHandle load() const { return m_load; }
    // A copy of a file of the shipped example installation.
    void copyShipped(const std::string& from, const std::string& to) const;

private:
    std::unique_ptr<testsupport::ScratchFolder> m_scratch;
    GkHandle m_file = 0;
    GkHandle m_load = 0;
};
