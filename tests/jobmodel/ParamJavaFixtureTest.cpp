// The edit and print parameter documents against files java.beans.XMLEncoder wrote with every
// property set (tests/fixtures/jobmodel/*All.xml, made by scripts/java/MakeParamFixtures.java
// from beans generated off the property tables): each is read without a warning and written
// again byte for byte, so no property is lost, renamed or written in another form.
#include "jobmodel/JobDocumentClasses.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/DocumentClasses.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace kelp::jobmodel {
namespace {

TEST(ParamJavaFixtureTest, EveryPropertyReadsAndWritesAsJavaDoes)
{
    JobDocumentClasses::registerAll();
    const struct {
        const char *file;
        const char *javaName;
    } cases[] = {
        {"jobmodel/EditParamAll.xml", XmlEdit::JAVA_NAME},
        {"jobmodel/PrintParamAll.xml", XmlPrint::JAVA_NAME},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray java = test::readAll(test::fixturePath(QLatin1String(c.file)));
        ASSERT_FALSE(java.isEmpty());
        settings::BeanXmlDecoder decoder(settings::DocumentClasses::getRegistry());
        const std::unique_ptr<settings::Bean> doc = decoder.decode(java);
        ASSERT_NE(doc, nullptr) << decoder.getError().toStdString();
        EXPECT_EQ(doc->beanClass().getJavaName(), QLatin1String(c.javaName));
        EXPECT_TRUE(decoder.getWarnings().isEmpty())
            << decoder.getWarnings().join(QLatin1Char('\n')).toStdString();
        settings::BeanXmlEncoder encoder;
        EXPECT_EQ(encoder.encode(*doc).toStdString(), java.toStdString());
    }
}

} // namespace
} // namespace kelp::jobmodel
