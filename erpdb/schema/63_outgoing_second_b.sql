-- What the Ulmerat, Seqanto and Brivonel invoice forms read beyond the first group's columns.
-- Order categories: the tallow category (its freight is billed and taxed on the invoice) and
-- whether the freight's ICMS is part of the invoice's ICMS; fiscal operations that state no ICMS.
ALTER TABLE MERIX_VEN.CATEGORIA_PEDIDO ADD (CATEGORIA_SEROSA NUMBER(1) DEFAULT 0,
  CALCULA_ICMS_SOBRE_FRETE NUMBER(1) DEFAULT 0);
ALTER TABLE MERIX_FIS.NATUREZA_OPERACAO ADD (DESTACA_ICMS NUMBER(1) DEFAULT 1);
-- The invoice each loading-list row is billed on and the row's kind ('GE' goods, 'EX' export);
-- the carrier an order names.
ALTER TABLE MERIX_VEN.ITEM_ROMANEIO ADD (SEQUENCIAL_NOTA_SAIDA NUMBER(10), TIPO_ITEM VARCHAR2(2));
ALTER TABLE MERIX_VEN.PEDIDO ADD (SEQUENCIAL_TRANSPORTADORA NUMBER(10));
