-- The material that receiving books for each cattle species.
UPDATE talpo_pec.especie_gado SET codigo_material_recebimento = 70000 + id_especie_gado;
