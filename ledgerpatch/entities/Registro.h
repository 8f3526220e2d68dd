#pragma once
// What the small registries of the entity registration share: the list's read-only grid, and
// the detail window whose controls are bound to the list's query, laid out as a form.
#include <QFormLayout>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "platform/ui/DBControls.h"

namespace entidade {

// The toolbar action that holds `w`; nullptr when none.
QAction* AcaoDaBarra(QToolBar* barra, QWidget* w);
// A toolbar button put before the button `antes`.
ui::TSpeedButton* BotaoAntes(QToolBar* barra, QWidget* antes, const char* nome, const QString& titulo,
                             const QString& dica);

struct ColunaGrade {
    const char* campo;
    QString titulo;
    int largura;
};

// The list's grid "DBGrid1" over `ds`: read only, title click orders (the browse base's),
// double click runs `duploClique`; it fills the list's client area and is the printed grid.
ui::DBGrid* GradeRegistro(TF_EntryGrid2& lista, ui::TDataSource* ds, const std::vector<ColunaGrade>& colunas,
                          std::function<void()> duploClique);

// A registry list that owns its detail window for its life (created with the list, released
// when the list goes): new, change and delete open it over the list's MainTable.
class TListaRegistro : public TF_EntryGrid2 {
    Q_OBJECT
public:
    TListaRegistro(QWidget* parent, const char* name) : TF_EntryGrid2(parent, name) {}
    // The detail window and the global that names it while it lives.
    template <class D>
    void DefineDetalhe(D* detalhe, D*& global) {
        global = detalhe;
        detalhe_ = detalhe;
        limpaGlobal_ = [&global, detalhe] {
            if (global == detalhe) global = nullptr;
        };
    }
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

protected:
    TF_DetailGrid2* detalhe_ = nullptr;
    std::function<void()> limpaGlobal_;
};

// The form of a detail window whose controls are bound to a query: a control per row, the code
// edits' search buttons, a search's choice written into the row. Both detail generations use it.
class CamposDetalhe {
public:
    CamposDetalhe(fw::TDetalheBase& janela, db::Query* propria = nullptr);
    virtual ~CamposDetalhe() = default;

    ui::TDataSource* DS;
    QWidget* Campos;
    QFormLayout* Form;
    QWidget* PrimeiroCampo = nullptr;  // focused by the show

    // A control bound to `campo`, on a row labelled `rotulo`.
    template <class C>
    C* Campo(const char* nome, const char* campo, const QString& rotulo) {
        auto* c = ui::component<C>(Campos, nome);
        c->setDataSource(DS);
        c->setDataField(campo);
        Form->addRow(rotulo, c);
        return c;
    }
    // A code edit's search button (F3 in the edit too) right of its edit, the found text on the
    // row below, under the edit.
    ui::TSpeedButton* BotaoPesquisa(const char* nome, ui::TDBEdit* edit, QWidget* texto, std::function<void()> clique);
    // Writes a code chosen by a search into `campo` (the row put into editing) and runs the
    // edit's exit.
    void EscreveEscolha(const char* campo, const db::Value& v, QWidget* edit, const std::function<void()>& saida);
    // The query the controls are bound to: the window's own, else the opener's (MainTable).
    db::Query* Dados() const;
    bool Editando() const;

private:
    fw::TDetalheBase& janela_;
    db::Query* propria_;
};

class TDetalheRegistro : public TF_DetailGrid2, public CamposDetalhe {
    Q_OBJECT
public:
    TDetalheRegistro(QWidget* parent, const char* name, const QString& caption);

    // Binds the controls to the opener's query, then the base's show.
    void FormShow() override;
};

// The same over the fifth generation's detail window.
class TDetalheRegistro5 : public TF_DetailGrid5, public CamposDetalhe {
    Q_OBJECT
public:
    TDetalheRegistro5(QWidget* parent, const char* name, const QString& caption);

    void FormShow() override;
};

}  // namespace entidade
