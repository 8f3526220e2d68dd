-- Stand-alone invoices of the second group of client forms: the columns and tables their print
-- statements read beyond the first group's.

-- 1: the client is under the RICMS decree 49113 regime; a group observation flagged 1 is its own.
ALTER TABLE MERIX_FIN.CLIENTE ADD (REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0);
ALTER TABLE MERIX_VEN.ITEM_GRUPO_ICMS ADD (REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0);

-- The kinds of tax of the taxation rows (1 ICMS, 2 IPI, 11 ISS, the retained federal taxes).
CREATE TABLE MERIX_FIS.TIPO_IMPOSTO (
  CODIGO_TIPO_IMPOSTO NUMBER(2)    NOT NULL,
  DESCRICAO           VARCHAR2(20),
  CONSTRAINT PK_TIPO_IMPOSTO PRIMARY KEY (CODIGO_TIPO_IMPOSTO)
);

-- The product's observation, printed under its item.
ALTER TABLE MERIX_VEN.PRODUTO ADD (OBSERVACAO VARCHAR2(200));
