#pragma once
// TF_Entidade2_RepresentanteCateg ("Categorias do Representante"): one order category of a sales
// agent, with its default mark, edited over the agent window's Q_Categoria_Pedido and saved by
// the detail base in a transaction of its own.
#include <functional>

#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_RepresentanteCateg : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_RepresentanteCateg(QWidget* owner = nullptr);

    ui::TDBEdit* dbSequencialCateg;
    ui::TSpeedButton* psqCategoria;
    ui::TDBCheckBox* ckDefault;
    // The agent whose categories the search leaves out.
    std::function<db::Value()> Agente;

    void dbSequencialCategExit();
};

// The checks before a category link is posted: an active category (a new one or a changed one),
// not yet linked to the agent; then its "Padrão" text.
void CategoriaAntesDeGravar(db::Dataset& ds, TF_Entidade2_RepresentanteCateg* dialogo);

// The exit of a category code in either category dialog: the active category's description
// into the row being edited, empty for an empty, inactive or missing code.
void DescricaoCategoriaPedido(db::Dataset& ds);

// The form both category dialogs share: "Código" with its search over the active categories
// not yet linked to the owner and the description beside it, then "Categoria Padrão". The
// owners differ only in their link table, their key column in it and the default's column.
struct CategoriaPedidoDoDono {
    const char* tabela;  // the link table
    const char* apelido; // its alias in the search
    const char* chave;   // the owner's column in it
    const char* padrao;  // the default mark's column
};
struct CamposCategoriaPedido {
    ui::TDBEdit* codigo;
    ui::TSpeedButton* pesquisa;
    ui::TDBCheckBox* padrao;
};
// `dono` gives the owner's code at search time (Null or not a number counts as 0); `saida` is
// the code edit's exit, also run after a choice.
CamposCategoriaPedido MontaCategoriaPedido(entidade::TDetalheRegistro5& d, const CategoriaPedidoDoDono& dono,
                                           std::function<db::Value()> codigoDono, std::function<void()> saida);

extern TF_Entidade2_RepresentanteCateg* F_Entidade2_RepresentanteCateg;
