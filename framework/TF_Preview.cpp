/*
 * Shows a report in a maximized modal window with page navigation, zoom and printing.
 * VisualizaRelatorio creates the form, Execute stores the report and opens the window, and the
 * page number box taking the focus is what renders the report and gives its pages to the viewer.
 * From then on the buttons, keys and menu items act on ppViewer1, whose change events write the
 * page number and status back to the toolbar. The report must stay alive until the window closes,
 * because report_ is a plain pointer used for rendering and for printing.
 */
#include "framework/TF_Preview.h"

#include "framework/TF_Global_Form5.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>

using namespace platform;

TF_Preview* F_Preview = nullptr;

// Returns after the window is closed. The form is released on both paths and the exception goes on
// to the caller, so F_Preview does not keep pointing to a dead form. Since that pointer is shared,
// a second call made while the window is open would replace it.
void VisualizaRelatorio(report::TReport* Report) {
    Application->CreateForm(Application, &F_Preview);
    try {
        F_Preview->Execute(Report);
    } catch (...) {
        FreeAndNil(F_Preview);
        throw;
    }
    FreeAndNil(F_Preview);
}

namespace {
// How far Page Up and Page Down scroll within a page.
constexpr int kIncrementosPagina = 10;
} // namespace

void TF_Preview::CreateComponents() {
    SetCaption("Visualização");
    SetWindowState(wsMaximized);
    Panel1 = CreateComponent<TPanel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    // Switches hints on for the toolbar buttons; the four page buttons have no caption, so the
    // hint is their only text.
    auto botao = [this](const char* name, const char* caption, const char* hint) {
        auto* button = framework::CriaBotao(this, Panel1, name, caption, hint);
        button->SetShowHint(true);
        return button;
    };
    B_Sair = botao("B_Sair", "&Sair", "Fechar a janela");
    B_Imprime = botao("B_Imprime", "&Imprime", "Imprimir o relatório");
    SpeedButton3 = botao("SpeedButton3", "", "Primeira página");
    SpeedButton4 = botao("SpeedButton4", "", "Página anterior");
    SpeedButton5 = botao("SpeedButton5", "", "Próxima página");
    SpeedButton6 = botao("SpeedButton6", "", "Última página");
    Label1 = CreateComponent<TLabel>(this, "Label1");
    Label1->SetParent(Panel1);
    Label1->SetCaption("Paginação");
    NumEdit1 = CreateComponent<TNumEdit>(this, "NumEdit1");
    NumEdit1->SetParent(Panel1);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetValue(1);
    NumEdit1->SetHint("Ir para a página ...");
    Label2 = CreateComponent<TLabel>(this, "Label2");
    Label2->SetParent(Panel1);
    Label2->SetCaption("Zoom");
    AdrockComboBox1 = CreateComponent<TComboBox>(this, "AdrockComboBox1");
    AdrockComboBox1->SetParent(Panel1);
    AdrockComboBox1->SetStyle(csDropDownList);
    AdrockComboBox1->SetHint("Zoom");
    // AdrockComboBox1Change works by position: the first three entries have fixed meanings, and
    // the later ones must begin with their percentage as digits.
    for (const char* item : {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%",
                             "150%"})
        AdrockComboBox1->Items.Add(item);
    L_Status = CreateComponent<TLabel>(this, "L_Status");
    L_Status->SetParent(Panel1);
    L_Status->SetCaption("...");

    ppViewer1 = CreateComponent<TReportViewer>(this, "ppViewer1");
    ppViewer1->SetParent(this);
    // Matches entry 0 of the zoom list, which FormShow selects.
    ppViewer1->SetZoomSetting(TViewerZoom::PageWidth);
    ppViewer1->OnPageChange = [this](TComponent* s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](TComponent* s) { ppViewer1StatusChange(s); };

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Imprime1 = PopupMenu1->AddItem(this, "Imprime1", "Imprime", "Ctrl+P", [this](TComponent* s) { Imprime1Click(s); });
    Irparapgina1 = PopupMenu1->AddItem(this, "Irparapgina1", "Ir para página ...", "Ctrl+G",
                                       [this](TComponent* s) { Irparapgina1Click(s); });
    Zoom1 = PopupMenu1->AddItem(this, "Zoom1", "Zoom", "Ctrl+Z", [this](TComponent* s) { Zoom1Click(s); });
    Sair1 = PopupMenu1->AddItem(this, "Sair1", "Sair", "Esc", [this](TComponent* s) { Sair1Click(s); });
    SetPopupMenu(PopupMenu1);

    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](TComponent* s) { B_ImprimeClick(s); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TComponent* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    AdrockComboBox1->OnChange = [this](TComponent* s) { AdrockComboBox1Change(s); };
    NumEdit1->OnEnter = [this](TComponent* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](TComponent* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](TComponent* s, Word& key, TShiftState shift) { NumEdit1KeyDown(s, key, shift); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    // The page number holds the focus when the window shows, so showing renders.
    SetActiveControl(NumEdit1);
}

// The report is stored before ShowModal because NumEdit1Enter reads it while the window is coming
// up, and does nothing when it is null.
void TF_Preview::Execute(report::TReport* Report) {
    EnsureCreated();
    report_ = Report;
    ShowModal();
}

void TF_Preview::FormShow(TComponent*) {
    Executed = false;
    AdrockComboBox1->SetItemIndex(0);
}

// Renders once per showing. The focus comes back to this box after a zoom change or Ctrl+G, and
// Executed keeps those returns from rendering again. It is set last, so a Render that throws
// leaves the report marked as not rendered.
void TF_Preview::NumEdit1Enter(TComponent*) {
    if (Executed || !report_) return;
    report_->Render();
    ppViewer1->SetDocument(&report_->Pages());
    Executed = true;
}

// Rounds the typed value to a whole page number. The page handler is called directly, so the box
// is corrected even if the viewer stays where it was: 99 typed in a five-page report gives way to
// the page really shown.
void TF_Preview::VaiParaPaginaDigitada() {
    ppViewer1->GotoPage(static_cast<int>(std::lround(NumEdit1->Value())));
    // A number past the last page shows the page the viewer went to.
    ppViewer1PageChange(ppViewer1);
}

// Leaving the box by mouse, Tab or menu also goes to the typed page. An untouched box holds the
// current page, as ppViewer1PageChange keeps it in step.
void TF_Preview::NumEdit1Exit(TComponent*) { VaiParaPaginaDigitada(); }

// Lets the user read the report from the page number box: arrows scroll by 1, Page Up and Page
// Down by kIncrementosPagina, and Enter jumps to the typed page without leaving the box.
void TF_Preview::NumEdit1KeyDown(TComponent*, Word& Key, TShiftState Shift) {
    TReportViewer& v = *ppViewer1;
    switch (Key) {
    case VK_RETURN: VaiParaPaginaDigitada(); break;
    case VK_PRIOR:
        // Scrolls up until the top of the page, then moves to the bottom of the previous page so
        // that reading backwards continues without a gap. At the top of page 1 nothing happens.
        if (!v.VertAtTop()) v.ScrollVert(-kIncrementosPagina);
        else if (v.AbsolutePageNo() > 1) {
            v.PriorPage();
            v.ScrollToBottom();
        }
        break;
    case VK_NEXT:
        // Moves on to the next page only when the bottom of this one is already in view.
        if (v.VertAtBottom()) v.NextPage();
        else v.ScrollVert(kIncrementosPagina);
        break;
    case VK_HOME:
        // With Ctrl, Home and End go to the ends of the report; without it, to the ends of the
        // current page.
        if (Shift == ssCtrl) v.FirstPage();
        else v.ScrollToTop();
        break;
    case VK_END:
        if (Shift == ssCtrl) v.LastPage();
        else v.ScrollToBottom();
        break;
    case VK_UP: v.ScrollVert(-1); break;
    case VK_DOWN: v.ScrollVert(1); break;
    case VK_LEFT: v.ScrollHorz(-1); break;
    case VK_RIGHT: v.ScrollHorz(1); break;
    default: break;
    }
}

void TF_Preview::ppViewer1PageChange(TComponent*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(TComponent*) { L_Status->SetCaption(ppViewer1->Status()); }

// Entries after the third are read as numbers: std::stoi takes "75%" as 75 and stops at the sign.
// With nothing selected the index is -1, no branch matches and the zoom stays.
void TF_Preview::AdrockComboBox1Change(TComponent*) {
    const int item = AdrockComboBox1->ItemIndex();
    if (item == 0) ppViewer1->SetZoomSetting(TViewerZoom::PageWidth);
    else if (item == 1) ppViewer1->SetZoomSetting(TViewerZoom::WholePage);
    else if (item == 2) ppViewer1->SetZoomPercentage(100);
    else if (item > 2) ppViewer1->SetZoomPercentage(std::stoi(AdrockComboBox1->Items[item]));
    // Gives the focus back to the page number, where the scrolling keys are handled.
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

void TF_Preview::SpeedButton3Click(TComponent*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(TComponent*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(TComponent*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(TComponent*) { ppViewer1->LastPage(); }

// Does nothing without a report; the title passed on is the one held by the report's pages.
void TF_Preview::B_ImprimeClick(TComponent*) {
    if (report_) ppViewer1->Print(report_->Pages().title);
}

void TF_Preview::B_SairClick(TComponent*) { Close(); }
void TF_Preview::Imprime1Click(TComponent*) { B_Imprime->Click(); }
void TF_Preview::Sair1Click(TComponent*) { B_Sair->Click(); }
void TF_Preview::Irparapgina1Click(TComponent*) { NumEdit1->SetFocus(); }
// Moving the focus to the zoom list takes it from the page number, so NumEdit1Exit runs if the box
// had it.
void TF_Preview::Zoom1Click(TComponent*) { AdrockComboBox1->SetFocus(); }
