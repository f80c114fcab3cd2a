#pragma once
// The calculation records of a small analysis, a temporary folder of the test's
// own as the path table's temp folder, scripted message boxes and the
// calculation's globals reset.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <scenecore/gk.h>

#include "common/messagebox.h"
#include "loadrecords/records.h"
#include "testsupport/scratchfolder.h"

struct ProductSpec {
    const char* name;
    float length, width, height, weight; // mm and kg
    int16_t quantity;
    int16_t sequence = 0;
    int16_t orientCode = 3;
};

class CalcRecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A vehicle: inside and maximum load length, width, height in mm; empty and
    // gross weight in kg. English twins are the metric values / 25.4 (and x 2.2046).
    static void setVehicle(float length, float width, float height, float empty, float gross);
    static void addProduct(const ProductSpec& spec);
    static void setOptions(const std::string& options);

    // A kernel file whose one load is current, for a metric analysis in the
    // 12000 x 2400 x 2400 mm vehicle; freed after the test.
    void openMetricKernelLoad();
    // A box outer of the current load with the key, nominal and millimetre sizes
    // and a weight.
    static GkHandle keyedBox(const std::string& key, double length, double width, double height, double weight);

    std::string temp() const { return m_temp.path().string() + "/"; }
    const common::ScriptedMessageBox& messages() const { return *m_messages; }

private:
    GkHandle m_kernelFile = 0;
    testsupport::ScratchFolder m_temp{"calctest"};
    std::shared_ptr<common::ScriptedMessageBox> m_messages;
    std::shared_ptr<common::MessageBoxBackend> m_previous;
};
