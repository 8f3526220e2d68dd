-- The client's "Crédito" page (its limit requests and the documents its registration type asks
-- for) and, for company 2 (Frigo Taquari Filial Norte), the order's credit panel beside it. The
-- page's switch is one for every company, and with it on a client is saved only with a
-- registration type: every demo client has one, so their saves go on as before.
UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 1;
UPDATE MERIX_FIN.CLIENTE SET ID_TIPO_CADASTRO = 1 WHERE ID_TIPO_CADASTRO IS NULL;
