#pragma once

// The VAT of a document's tax base at a whole-percent rate. It is worked out on whole cents:
// the base is taken to the cent and its VAT rounded half away from zero on exact integers, so
// an exact half cent goes up as on paper (0.50 at 9 % gives 0.05; -0.50 gives -0.05), which the
// binary value of 0.045 would not do.
double VatAmount(double base, int ratePercent);
