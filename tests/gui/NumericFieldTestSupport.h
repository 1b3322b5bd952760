// Fixture for the number, length and progress display widgets: the unit texts they show in the
// "Literal" table, and an environment whose length unit a test can choose. Every guard puts the
// process-wide state back.
#pragma once

#include "../foundation/LoggingTestSupport.h"

namespace kelp::gui::numtest {

// The fixture's environment with a length unit of the test's choosing.
class UnitAppEnv final : public foundation::IfAppEnv {
public:
    explicit UnitAppEnv(const foundation::IfAppEnv &base) : i_oBase(base) {}
    QString queryAppLogDir_() const override { return i_oBase.queryAppLogDir_(); }
    QString queryLocalizeDir_() const override { return i_oBase.queryLocalizeDir_(); }
    int getLengthUnit() const override { return iUnit; }

    int iUnit = 0;

private:
    const foundation::IfAppEnv &i_oBase;
};

class NumericFixture : public foundation::logtest::SeamFixture {
protected:
    NumericFixture() : i_oUnitEnv(i_oEnv)
    {
        writeTable(QStringLiteral("Literal.properties"),
                   "u011=mm\r\nu014=inch\r\nu032=KB\r\nu033=MB\r\nu051=h\r\nu052=min\r\n"
                   "u053=s\r\nu061=pages\r\nu071=times\r\nc000=(estimated)\r\n"
                   "c001=Remaining\r\nc002=elapsed\r\nc843=Tile\r\n");
        foundation::IfAppEnv::install(&i_oUnitEnv);
    }
    // Back to the base fixture's environment before ours goes; the base then removes it.
    ~NumericFixture() override { foundation::IfAppEnv::install(&i_oEnv); }

    void useLengthUnit(int unit) { i_oUnitEnv.iUnit = unit; }

    UnitAppEnv i_oUnitEnv;
};

} // namespace kelp::gui::numtest
