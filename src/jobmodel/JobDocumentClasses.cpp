/*
 * Fills the settings' document table with the job documents' bean classes, so that they can be
 * found there by the reader. The registration is a plain list: a new job document class needs its
 * own line here.
 */
#include "jobmodel/JobDocumentClasses.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/DocumentClasses.h"

namespace kelp::jobmodel {

void JobDocumentClasses::registerAll()
{
    using settings::DocumentClasses;
    DocumentClasses::add(XmlSpool::xmlSpoolClass());
    DocumentClasses::add(XmlVqx::xmlVqxClass());
    DocumentClasses::add(XmlRip::xmlRipClass());
    DocumentClasses::add(XmlLayout::xmlLayoutClass());
    // PositionJob's "positions" property names PositionTile as its element class, so the two
    // belong in the table together.
    DocumentClasses::add(PositionJob::positionJobClass());
    DocumentClasses::add(PositionTile::positionTileClass());
    DocumentClasses::add(XmlEdit::xmlEditClass());
    DocumentClasses::add(XmlPrint::xmlPrintClass());
    DocumentClasses::add(XmlAreaF::xmlAreaFClass());
    DocumentClasses::add(XmlAreaV::xmlAreaVClass());
}

} // namespace kelp::jobmodel
