-- What a learner's figures and masteries read, kept with each activity
-- when it is added, so that they are read from the activities alone (some
-- two thousand rows for a learner's year of practice) and not from every
-- step (twenty thousand): the kinds of its wrong checks (fautes, in the
-- order of their ranks), and its checks that need abacus skills, as the
-- knowledge tracing of the masteries replays them, each as 't' or 'f' in
-- controles_justes and as its codes ("direct+ dix+9") between the ';' of
-- controles_competences (NULL when no check needs a skill).
ALTER TABLE boulier.activites ADD COLUMN fautes text[],
  ADD COLUMN controles_justes text, ADD COLUMN controles_competences text;

UPDATE boulier.activites a SET fautes = x.genres
  FROM (SELECT activite, array_agg(genre ORDER BY rang) AS genres FROM boulier.etapes WHERE NOT juste
         GROUP BY activite) x
 WHERE a.uuid = x.activite;
UPDATE boulier.activites a SET controles_justes = x.justes, controles_competences = x.codes
  FROM (SELECT activite, string_agg(CASE WHEN juste THEN 't' ELSE 'f' END, '' ORDER BY rang) AS justes,
               string_agg(array_to_string(competences, ' '), ';' ORDER BY rang) AS codes
          FROM boulier.etapes WHERE cardinality(competences) > 0 GROUP BY activite) x
 WHERE a.uuid = x.activite;

-- As in the step before, the activity's wrong checks and checks of skills
-- kept with it as well. The PCs call this one only.
CREATE OR REPLACE FUNCTION boulier.ajouter_activite(
  p_uuid uuid, p_classe text, p_eleve uuid, p_nom text, p_poste text,
  p_genre text, p_debut text, p_duree_ms bigint, p_operation text, p_niveau integer,
  p_operande1 bigint, p_operande2 bigint, p_bravo boolean, p_cours boolean,
  p_exemples integer, p_termine boolean, p_calcul text, p_juste boolean,
  e_uuid uuid[], e_genre text[], e_essai integer[], e_juste boolean[], e_suite text[],
  e_competences text[])
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
BEGIN
  IF NOT ajouter_activite(p_uuid, p_classe, p_eleve, p_nom, p_poste, p_genre, p_debut, p_duree_ms,
                          p_operation, p_niveau, p_operande1, p_operande2, p_bravo, p_cours,
                          p_exemples, p_termine, p_calcul, p_juste,
                          e_uuid, e_genre, e_essai, e_juste, e_suite) THEN
    RETURN false;
  END IF;
  UPDATE etapes SET competences = string_to_array(t.c, ' ')
    FROM unnest(e_uuid, e_competences) AS t(u, c)
   WHERE etapes.uuid = t.u AND t.c <> '';
  UPDATE activites SET
      fautes = (SELECT array_agg(t.g ORDER BY t.r) FROM unnest(e_genre, e_juste) WITH ORDINALITY AS t(g, j, r)
                 WHERE NOT t.j),
      (controles_justes, controles_competences) =
        (SELECT string_agg(CASE WHEN t.j THEN 't' ELSE 'f' END, '' ORDER BY t.r), string_agg(t.c, ';' ORDER BY t.r)
           FROM unnest(e_juste, e_competences) WITH ORDINALITY AS t(j, c, r) WHERE t.c <> '')
   WHERE uuid = p_uuid;
  RETURN true;
END
$$;

-- One learner's checks, an activity a row, in the order of
-- boulier.activites_eleve.
CREATE FUNCTION boulier.controles_eleve(p_classe text, p_nom text)
RETURNS TABLE (jour text, justes text, competences text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT substr(a.debut, 1, 10), a.controles_justes, a.controles_competences
    FROM activites a JOIN eleves e ON e.uuid = a.eleve JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom AND a.controles_justes IS NOT NULL
   ORDER BY a.debut, a.recu, a.uuid
$$;

-- A learner's figures as in the second step, the wrong checks read from
-- their activities.
CREATE OR REPLACE FUNCTION boulier.bilan_eleve(p_classe text, p_nom text, p_jours integer)
RETURNS TABLE (sorte text, operation text, niveau smallint, cle text, n bigint, m bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  WITH el AS (
    SELECT e.uuid FROM eleves e JOIN classes c ON c.id = e.classe WHERE c.nom = p_classe AND e.nom = p_nom
  ), ex AS MATERIALIZED (  -- the learner's exercises, read once
    SELECT a.operation, a.niveau, a.bravo, a.fautes, substr(a.debut, 1, 10) AS jour
      FROM activites a WHERE a.eleve = (SELECT uuid FROM el) AND a.genre = 'exercice'
  )
  (SELECT 'serie', operation, niveau, NULL::text, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY operation, niveau)
  UNION ALL
  (SELECT 'faux', ex.operation, ex.niveau, f.genre, count(*), NULL::bigint
     FROM ex CROSS JOIN LATERAL unnest(ex.fautes) AS f(genre)
    GROUP BY ex.operation, ex.niveau, f.genre)
  UNION ALL
  (SELECT 'jour', NULL, NULL, jour, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY jour ORDER BY jour DESC LIMIT p_jours)
  UNION ALL
  (SELECT 'genre', NULL, NULL, a.genre, count(*), NULL::bigint
     FROM activites a WHERE a.eleve = (SELECT uuid FROM el) GROUP BY a.genre)
$$;

REVOKE EXECUTE ON FUNCTION boulier.ajouter_activite(
    uuid, text, uuid, text, text, text, text, bigint, text, integer, bigint, bigint, boolean,
    boolean, integer, boolean, text, boolean, uuid[], text[], integer[], boolean[], text[])
  FROM boulier_poste, boulier_enseignant;
REVOKE EXECUTE ON FUNCTION boulier.controles_eleve(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION boulier.controles_eleve(text, text) TO boulier_poste, boulier_enseignant;
