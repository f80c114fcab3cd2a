/*
 * Builds the kernel file and load for each test and publishes them through inputFileHandles(),
 * where library code finds them.
 */
#include "kernelfixture.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <platform/dict.h>

#include "testsupport/shippeddictionary.h"

void KernelTest::SetUp()
{
    SiteTest::SetUp();
    m_file = GkNewFile();
    m_load = GkFileNewLoad(m_file);
    common::inputFileHandles().KernelFile = m_file;
    common::inputFileHandles().CurrentLoad = m_load;
}

void KernelTest::TearDown()
{
    GkDeleteFile(m_file);
    // The shared handles are cleared because the file they name is now deleted.
    common::inputFileHandles() = {};
    SiteTest::TearDown();
}

GkHandle KernelTest::newOuter(const std::string& key)
{
    const GkHandle outer = GkLoadNewBoxOuter(m_load);
    if (!key.empty())
        GkSetString(outer, common::PropKey, key.c_str());
    return outer;
}

GkHandle KernelTest::place(GkHandle container, GkHandle item)
{
    return GkOuterNewInner(container, 0, 0, 0, 0, item);
}

bool KernelTest::alive(GkHandle h)
{
    int16_t value = 0;
    // Only GK_BAD_PROPERTY_SET counts as dead, so an object that merely lacks a description is
    // still alive.
    return GkGetShort(h, common::PropDescription, &value) != GK_BAD_PROPERTY_SET;
}

void KernelTest::openEnglishDictionary()
{
    const std::string dictionary = testsupport::shippedDictionary();
    // A failure here ends only this helper, and the calling test carries on.
    ASSERT_NE(platform::dict::SetLangFile(dictionary.c_str()), 0);
}
