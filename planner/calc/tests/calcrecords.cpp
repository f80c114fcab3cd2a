/*
 * Fills the global calculation records with a small analysis, so that tests need not build them
 * field by field. SetUp clears the records and installs the scripted message box; a test then adds
 * a vehicle, products and options. Tests that need outers call openMetricKernelLoad before
 * keyedBox, because the boxes are made in the current load.
 */
#include "calcrecords.h"

#include "calc/calcglobals.h"
#include "calc/wizardoptions.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

using loadrecords::loadRecords;
using loadrecords::ProductRecord;

void CalcRecordsTest::SetUp()
{
    loadRecords() = {};
    calc::resetCalcGlobals();
    common::viewerSettings() = {};
    common::pathTable().TempFolder = temp();
    loadRecords().input.setInteger(loadrecords::InputDataRecord::kLengthScale, 10);
    setOptions(calc::kDefaultWizardOptions);
    m_messages = std::make_shared<common::ScriptedMessageBox>();
    // The backend that was in place is kept, so that TearDown can put it back.
    m_previous = common::setMessageBoxBackend(m_messages);
}

void CalcRecordsTest::TearDown()
{
    // The kernel file exists only in tests that called openMetricKernelLoad. The current load is
    // cleared before the file that holds it is deleted.
    if (m_kernelFile) {
        common::inputFileHandles().CurrentLoad = 0;
        GkDeleteFile(m_kernelFile);
    }
    common::setMessageBoxBackend(m_previous);
    common::pathTable().TempFolder.clear();
}

void CalcRecordsTest::setVehicle(float length, float width, float height, float empty, float gross)
{
    auto& v = loadRecords().vehicle;
    // Values: 0-2 inside length, width, height; 3 empty weight; 9 maximum load
    // height; 10 gross weight; 13 maximum load weight; 14-15 maximum load length
    // and width; 16 load height.
    const std::pair<int, float> values[] = {{0, length}, {1, width},          {2, height},  {3, empty},  {9, height},
                                            {10, gross}, {13, gross - empty}, {14, length}, {15, width}, {16, height}};
    for (auto [k, value] : values) {
        v.setValue(k, value);
        // The English twin lies 20 places further on. Weights are multiplied and lengths divided:
        // with 30000 gross and 3000 empty, value 13 is 27000 kg and value 33 is 59524.2 lb, while
        // a length of 12000 mm becomes 472.44 in.
        v.setValue(k + 20, k == 3 || k == 10 || k == 13 ? value * 2.2046f : value / 25.4f);
    }
}

void CalcRecordsTest::addProduct(const ProductSpec& spec)
{
    auto& r = loadRecords();
    ProductRecord p;
    p.setText(ProductRecord::kName, 12, spec.name);
    p.setText(ProductRecord::kStyleCode, 20, "100");
    const float metric[] = {spec.length, spec.width, spec.height, spec.weight};
    // Length, width, height and weight are singles of four bytes in a row, so the height is at
    // kMetric + 8. Only the last of them, the weight, is converted to pounds instead of inches.
    for (int i = 0; i < 4; ++i) {
        p.setSingle(ProductRecord::kMetric + 4 * i, metric[i]);
        p.setSingle(ProductRecord::kEnglish + 4 * i, i == 3 ? metric[i] * 2.2046f : metric[i] / 25.4f);
    }
    p.setInteger(ProductRecord::kQuantity, spec.quantity);
    p.setInteger(ProductRecord::kSequence, spec.sequence);
    p.setInteger(ProductRecord::kOrientCode, spec.orientCode);
    r.products.push_back(p);
    // Rules and shapes grow along with the products, so that one index reaches all three rows of a
    // product. The count in the input record is taken from the list and so follows every addition.
    r.rules.emplace_back();
    r.shapes.emplace_back();
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, static_cast<int16_t>(r.products.size()));
}

void CalcRecordsTest::setOptions(const std::string& options)
{
    loadRecords().input.setWizardOptions(options);
}

void CalcRecordsTest::openMetricKernelLoad()
{
    m_kernelFile = GkNewFile();
    common::inputFileHandles().CurrentLoad = GkFileNewLoad(m_kernelFile);
    loadRecords().input.setText(103, 1, "M");
    setVehicle(12000, 2400, 2400, 3000, 30000);
}

GkHandle CalcRecordsTest::keyedBox(const std::string& key, double length, double width, double height, double weight)
{
    const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(o, common::PropKey, key);
    // The nominal sizes 1001 to 1003 and the millimetre sizes 1004 to 1006 get the same numbers,
    // which agree only in a metric analysis.
    const std::pair<uint16_t, double> values[] = {{1001, length}, {1002, width},  {1003, height}, {1004, length},
                                                  {1005, width},  {1006, height}, {3222, weight}};
    for (auto [id, v] : values)
        common::SetDoubleProp(o, id, v);
    return o;
}
