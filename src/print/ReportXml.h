#pragma once

#include "print/ReportPage.h"

// Reads a report template of our XML form:
//   <report name="..." font="Liberation Sans" size="9">
//     <page paper="A4" orientation="portrait" margins="left right top bottom" background="..."/>
//     <band name="..." kind="title|pageheader|header|masterdata|footer|summary|pagefooter"
//           height="mm" rows="n" reprint="1" keep-with-data="1" visible="1">
//       <memo name rect="x y w h" font size style="bold italic underline" color fill
//             align="left|center|right|justify" valign="top|center|bottom" wrap html stretch
//             stretch-to-band collapse shift visible padding frame="left top right bottom"
//             frame-width frame-color>text</memo>
//       <picture name rect picture="RESOURCE" keep-aspect visible/>
//       <line name from="x y" to="x y" width color stretch-to-band visible/>
//     </band>
//   </report>
// Measures are millimetres and points. Returns false with a message on a malformed template.
bool ParseReportXml(const QByteArray &xml, QString &name, TReportPage &page, QString &error);

// The fonts installed here in place of the families older templates name.
QString ReportFontFamily(const QString &family);
