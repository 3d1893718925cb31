/*
 * Removes the header band's logo handler after the base has created the band, leaving
 * QuickRepBeforePrint to load the logo.
 */
#include "framework/TF_Relatorio_Default.h"

#include "platform/report/Report.h"

void TF_Relatorio_Default::CreateComponents() {
    TF_Relatorio_Default5::CreateComponents();
    QRBand2->BeforePrint = nullptr;
}
