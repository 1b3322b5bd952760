// Small PDFs written out by hand for the whole-program tests: pages of any size, each with its
// own content stream, without a PDF library.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace kelp::startuptest {

struct PdfPage {
    double dWidthPt;     // media box, points
    double dHeightPt;
    QByteArray content;  // the page's content stream
};

inline QByteArray pdfOfPages(const QList<PdfPage> &pages)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Objects: 1 catalog, 2 page tree, then each page followed by its content.
    QByteArray kids;
    for (qsizetype page = 0; page < pages.size(); ++page)
        kids += QByteArray::number(3 + 2 * page) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) +
           " >>");
    for (const PdfPage &page : pages) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
               QByteArray::number(page.dWidthPt) + " " + QByteArray::number(page.dHeightPt) +
               "] /Contents " + QByteArray::number(offsets.size() + 2) +
               " 0 R /Resources << >> >>");
        object("<< /Length " + QByteArray::number(page.content.size()) + " >>\nstream\n" +
               page.content + "endstream");
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace kelp::startuptest
