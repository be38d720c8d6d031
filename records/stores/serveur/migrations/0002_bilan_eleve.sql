-- One learner's figures counted by the server, as the results screen and
-- the report show them: per series the exercises and their "Bravo !!!"
-- (serie), the kinds of wrong steps most frequent first (faux), the last
-- days of practice (jour) and the activities of each genre (genre).
-- The wrong steps of a learner's exercises, found without reading the
-- rest: through this index, activity by activity (OFFSET 0 keeps the
-- planner from turning the lookups into a scan of every step).
CREATE INDEX etapes_fausses ON boulier.etapes (activite) WHERE NOT juste;

CREATE FUNCTION boulier.bilan_eleve(p_classe text, p_nom text, p_jours integer)
RETURNS TABLE (sorte text, operation text, niveau smallint, cle text, n bigint, m bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  WITH el AS (
    SELECT e.uuid FROM eleves e JOIN classes c ON c.id = e.classe WHERE c.nom = p_classe AND e.nom = p_nom
  ), ex AS MATERIALIZED (  -- the learner's exercises, read once
    SELECT a.uuid, a.operation, a.niveau, a.bravo, substr(a.debut, 1, 10) AS jour
      FROM activites a WHERE a.eleve = (SELECT uuid FROM el) AND a.genre = 'exercice'
  )
  (SELECT 'serie', operation, niveau, NULL::text, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY operation, niveau)
  UNION ALL
  (SELECT 'faux', ex.operation, ex.niveau, t.genre, count(*), NULL::bigint
     FROM ex CROSS JOIN LATERAL (SELECT genre FROM etapes WHERE activite = ex.uuid AND NOT juste OFFSET 0) t
    GROUP BY ex.operation, ex.niveau, t.genre)
  UNION ALL
  (SELECT 'jour', NULL, NULL, jour, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY jour ORDER BY jour DESC LIMIT p_jours)
  UNION ALL
  (SELECT 'genre', NULL, NULL, a.genre, count(*), NULL::bigint
     FROM activites a WHERE a.eleve = (SELECT uuid FROM el) GROUP BY a.genre)
$$;

REVOKE EXECUTE ON FUNCTION boulier.bilan_eleve(text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION boulier.bilan_eleve(text, text, integer) TO boulier_poste, boulier_enseignant;
