// Fixture of the layout preview tests: the editor's jobs under edit on one print and roll area
// document, each with page previews written into its folder, and a printer of the test's own
// (roll or flatbed, media width, capability flags) installed as the preview's printer.
#pragma once

#include "../editor/EditorTestSupport.h"

#include "layout/IfPreviewPrinter.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include "TestSupport.h"

#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include <QtCore/QMap>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kelp::layout::layouttest {

using editor::EditJobStructure;
using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;
using jobmodel::XmlEdit;

class TestPrinter final : public IfPreviewPrinter {
public:
    bool bRoll = true;
    QString sModelKey = QStringLiteral("010501");
    double dMediaWidth = 1000.0;
    bool bAutoMediaWidth = false;
    QMap<QString, double> oModel_m;
    Media oMedia;
    std::optional<AreaPoints> oAreaPoints;
    QString sPrinterName = QStringLiteral("Demo");
    int iStatusViewShown = 0;

    bool isRoll() const override { return bRoll; }
    bool isSupport(const QString &key) const override { return oModel_m.value(key) != 0.0; }
    double getModelDouble(const QString &key) const override { return oModel_m.value(key); }
    QString getModelKey() const override { return sModelKey; }
    double getValidScan() const override { return dMediaWidth; }
    bool isAutoMediaWidth() const override { return bAutoMediaWidth; }
    Media getMedia() const override { return oMedia; }
    std::optional<AreaPoints> getAreaPoints() const override { return oAreaPoints; }
    QString getInvalidMediaMessage() const override
    {
        return QStringLiteral("AJ1_EDT106_MEDIA_WIDTH_ZERO_MP ") + sPrinterName;
    }
    void showMediaStatusView() override { ++iStatusViewShown; }
};

class LayoutFixture : public editor::editortest::EditorFixture {
protected:
    LayoutFixture() : i_oPrinter(std::make_shared<TestPrinter>())
    {
        i_oPrevPrinter = IfPreviewPrinter::set(i_oPrinter);
        // The program's own texts, so the pictures show what an operator reads.
        for (const char *table : {"Literal.properties", "ToolTip.properties"}) {
            const QString name = QString::fromLatin1(table);
            QFile::remove(i_oDir.path() + QStringLiteral("/Localize/") + name);
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + name),
                        i_oDir.path() + QStringLiteral("/Localize/") + name);
        }
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }
    ~LayoutFixture() override
    {
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
        IfPreviewPrinter::set(i_oPrevPrinter);
    }

    // A job of width x height mm whose page previews (previewW x previewH pixels) are filled
    // with the given colours, one per page, written into its folder before it is loaded.
    std::shared_ptr<EditJobStructure> makeImageJob(const QString &key, double width, double height,
                                                   const QList<QColor> &pages, QSize preview,
                                                   const std::function<void(XmlEdit &)> &configure
                                                   = {},
                                                   const std::function<void(QImage &, int)> &draw
                                                   = {})
    {
        const QString path = i_oDir.path() + QStringLiteral("/Mem/") + key;
        QDir().mkpath(path);
        auto dir =
            std::make_unique<jobstore::JobDir>(editor::EditorControler::getInstance().getMethod(), path);
        auto spool = std::make_unique<jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(static_cast<int>(pages.size()));
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setPreviewSize(preview);
        for (int page = 1; page <= pages.size(); ++page) {
            QImage image(preview, QImage::Format_RGB32);
            image.fill(pages[page - 1]);
            if (draw)
                draw(image, page);
            image.save(path + QLatin1Char('/') + spool->queryJpegFileName(page), "PNG");
        }
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        QList<int> ripped;
        for (int page = 1; page <= pages.size(); ++page)
            ripped.append(page);
        rip->setPages(ripped);
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        edit->setScale(DimDouble(width, height));
        if (configure)
            configure(*edit);
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        if (!i_oLayout.getPosition(key))
            i_oLayout.addJob(key);
        auto job = std::make_shared<EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }

    // The flatbed model 060101 (table 605 x 505 mm) with a 400 x 300 mm layout whose print area
    // starts at (100, 100).
    void useFlatbedTable()
    {
        i_oPrinter->bRoll = false;
        i_oPrinter->sModelKey = QStringLiteral("060101");
        i_oPrinter->oModel_m.insert(QStringLiteral("AreaScan"), 605.0);
        i_oPrinter->oModel_m.insert(QStringLiteral("AreaFeed"), 505.0);
        setArea(400.0, 300.0, 0, 0, PtDouble(0.0, 0.0));
        i_oArea.setPrintArea(RectDouble(100.0, 100.0, 400.0, 300.0));
    }

    static void place(const std::shared_ptr<EditJobStructure> &job, double scan, double feed)
    {
        job->getPositionJob()->setOffset(PtDouble(scan, feed));
    }

    // A canvas of that size at 72 dpi without clip use, as the whole-view painters see it.
    static gui::StrategicCanvas canvasOf(QSize size, double dpi = 72.0)
    {
        gui::StrategicCanvas canvas;
        canvas.setSize(size);
        canvas.setDpi(DimDouble(dpi, dpi));
        return canvas;
    }

    // One full pass of the canvas into a picture.
    static QImage render(gui::StrategicCanvas &canvas)
    {
        QImage target(canvas.getSize(), QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter g(&target);
        canvas.paint(g, QRect(QPoint(0, 0), canvas.getSize()));
        return target;
    }

    std::shared_ptr<TestPrinter> i_oPrinter;
    std::shared_ptr<IfPreviewPrinter> i_oPrevPrinter;
};

} // namespace kelp::layout::layouttest
