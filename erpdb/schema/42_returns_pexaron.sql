-- What the Pexaron and Trovisk return forms read beyond the returns' tables: the nature of
-- operation of an ICMS item (its reverse nature names the return's) and the order item's billing
-- description.
ALTER TABLE MERIX_VEN.ITEM_GRUPO_ICMS ADD (CODIGO_NATUREZA_OPERACAO VARCHAR2(10));
ALTER TABLE MERIX_VEN.ITEM_PEDIDO ADD (DESCRICAO_FATURAMENTO VARCHAR2(100));
