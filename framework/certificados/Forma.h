#pragma once
// A pre-printed certificate form as the order-based and the invoice-based certificates print on
// it: where its body and its data-block fields are. Each unit says what its cells print there.
namespace certificados::formas {

struct Posicao {
    int linha;
    int coluna;
};

// The data block's fields, in the order of `Forma::bloco`.
enum Campo {
    kNotas, kSerie, kPeso, kQuantidade, kTemperatura, kPontoEmbarque, kRemetente, kFirma, kConsignatario,
    kOrigem, kEmbarcador, kTransporte, kDestino, kHoraLacre, kNumeroLacre, kVias, kLugar, kDia, kMes, kAno,
    kCampos
};

// The body (first row, rows, line columns), the data block's positions (a row of 0: the form has
// no such field) and, where the form sets them, the observation's line width, the "CONTINUA..."
// column and the asterisk line's length.
struct Forma {
    int primeira;
    int linhas;
    int descricao, peso, quantidade, volume;
    Posicao bloco[kCampos];
    int largura = 0;
    int continua = 0;
    int asteriscos = 0;

    bool Tem(Campo c) const { return bloco[c].linha > 0; }
};

}  // namespace certificados::formas
