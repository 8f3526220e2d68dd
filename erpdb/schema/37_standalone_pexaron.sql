-- The tax situations of the invoice items (their CODIGO_SITUACAO_TRIBUTARIA), with the share of
-- the ICMS base each takes off: the two-area stand-alone forms reckon the public body's ICMS and
-- the reduced bases with it.
CREATE TABLE MERIX_FIS.SITUACAO_TRIBUTARIA (
  CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3)   NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  REDUCAO_BASE_ICMS          NUMBER(7,4)   DEFAULT 0,
  CONSTRAINT PK_SITUACAO_TRIBUTARIA PRIMARY KEY (CODIGO_SITUACAO_TRIBUTARIA)
);
