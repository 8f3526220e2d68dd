#pragma once
// TF_ExpedicaoNovoConsultaClienteSefaz ("Consulta Cliente Sefaz"): before a loading list leaves, the
// clients of its orders are checked at the state tax registry, one coloured table line per order.
// A client whose registration is not enabled is blocked (and so is the list); a client the registry
// did not answer for may still go, on a supervisor's password. Nothing here commits: the registry's
// answers are written on the shared connection and kept by the caller's transaction handling.
#include <QProgressBar>
#include <QTextEdit>

#include "framework/C_Form5.h"

class TF_SEFAZ;

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner = nullptr);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    ui::TLabel* lblConsultandoRomaneio;
    QProgressBar* barraProgressoConsulta;
    QTextEdit* redtResultado;
    TF_SEFAZ* SEFAZ = nullptr;  // this window's own registry window (the global F_SEFAZ while it lives)

    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    std::string sMsg;

    // The check for one list, in this window shown modally, when any of the list's orders is of a
    // category that asks for it; otherwise nothing is blocked and nothing is left unchecked.
    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();
    // The release of a list with unchecked clients: the user needs the right, then a supervisor's
    // password. False (after the warning: a silent abort) without the right.
    bool validarPedidosSemConsulta();

    void FormShow() override;
    void FormActivate();

    // One order's line of the result table (without its status cell).
    static std::string PrefixoLinha(double numeroPedido, double codigoCliente, const std::string& fantasia);

private:
    void escreve(const std::string& linha, const QColor& cor);
    bool consultaPendente_ = false;
    TF_SEFAZ* sefazAnterior_ = nullptr;
};

extern TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz;
